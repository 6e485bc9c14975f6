#!/usr/bin/env bash
# Builds the MSI package from an install tree with Debian's wixl and msitools.
#   build-msi.sh STAGING_DIR VERSION OUTPUT.msi
# wixl authors the files, the Start-menu entry, the upgrade rules and the
# components; the tables it cannot author are added to the built package
# with msibuild, as the standard MSI tables a WiX toolset would write:
#  - AppSearch/Signature/DrLocator: finds an existing velmor.ini in the
#    Windows directory (VELMORINI_FOUND), so it is never touched;
#  - IniFile: writes velmor.ini from INSTALLDIR, VARIABLESDIR and
#    CURRENTUSER where none was found;
#  - Environment: appends INSTALLDIR to the system PATH, taken away again
#    on uninstall.
set -euo pipefail
stage=$(cd "$1" && pwd)
version=$2
out=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every installed file but the dialogs' program, which the source authors
# itself for its Start-menu entry.
# wixl takes sources relative to the folder it runs in.
cd "$stage"
find . -type f ! -name velmor-variables.exe | sort |
    wixl-heat -p ./ --component-group ProgramFiles --var var.SourceDir \
              --directory-ref INSTALLDIR --win64 >"$work/files.wxs"
wixl -a x64 -D Version="$version" -D SourceDir=. -D Win64=yes \
     -o "$work/package.msi" "$here/velmor-variables.wxs" "$work/files.wxs"

sql() { msibuild "$work/package.msi" -q "$1"; }
# An existing velmor.ini in the Windows directory sets VELMORINI_FOUND.
sql "INSERT INTO \`Signature\` (\`Signature\`, \`FileName\`) VALUES ('VelmorIni', 'velmor.ini')"
sql "CREATE TABLE \`DrLocator\` (\`Signature_\` CHAR(72) NOT NULL, \`Parent\` CHAR(72), \`Path\` CHAR(255), \`Depth\` INT PRIMARY KEY \`Signature_\`, \`Parent\`, \`Path\`)"
sql "INSERT INTO \`DrLocator\` (\`Signature_\`, \`Path\`, \`Depth\`) VALUES ('VelmorIni', '[WindowsFolder]', 0)"
sql "INSERT INTO \`AppSearch\` (\`Property\`, \`Signature_\`) VALUES ('VELMORINI_FOUND', 'VelmorIni')"

# velmor.ini as the NSIS installer writes it. Action 0 adds the line; the
# component's condition keeps it to seats without a velmor.ini, and its
# permanence (attribute 16, beside 256 for 64-bit) keeps the lines and
# the variables folder on uninstall.
sql "CREATE TABLE \`IniFile\` (\`IniFile\` CHAR(72) NOT NULL, \`FileName\` CHAR(255) NOT NULL LOCALIZABLE, \`DirProperty\` CHAR(72), \`Section\` CHAR(96) NOT NULL LOCALIZABLE, \`Key\` CHAR(128) NOT NULL LOCALIZABLE, \`Value\` CHAR(255) NOT NULL LOCALIZABLE, \`Action\` INT NOT NULL, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`IniFile\`)"
ini() { # ROW SECTION KEY VALUE
    sql "INSERT INTO \`IniFile\` (\`IniFile\`, \`FileName\`, \`DirProperty\`, \`Section\`, \`Key\`, \`Value\`, \`Action\`, \`Component_\`) VALUES ('$1', 'velmor.ini', 'WindowsFolder', '$2', '$3', '$4', 0, 'InstallationSettings')"
}
ini IniVelmor Chemins Velmor '[INSTALLDIR]'
ini IniVariables Chemins Variables '[VARIABLESDIR]'
ini IniUser Users actuel '[CURRENTUSER]'
ini IniVersion VVelmor No_version_velmor "$version"
ini IniAcad VVelmor No_version_acad 2024
sql "UPDATE \`Component\` SET \`Condition\` = 'NOT VELMORINI_FOUND', \`Attributes\` = 272 WHERE \`Component\` = 'InstallationSettings'"

# The system PATH: '=' sets it, '-' takes the part away on uninstall, '*'
# is the machine's variable, '[~];' appends to what is there.
sql "CREATE TABLE \`Environment\` (\`Environment\` CHAR(72) NOT NULL, \`Name\` CHAR(255) NOT NULL LOCALIZABLE, \`Value\` CHAR(255) LOCALIZABLE, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`Environment\`)"
sql "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('SystemPath', '=-*PATH', '[~];[INSTALLDIR]', 'PathEntry')"
sql "UPDATE \`Component\` SET \`Condition\` = 'ADDTOPATH = \"1\"' WHERE \`Component\` = 'PathEntry'"

# The administrator's properties reach the elevated part of a per-machine
# install when a seat's user starts it, as the found velmor.ini must.
sql "UPDATE \`Property\` SET \`Value\` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;INSTALLDIR;VARIABLESDIR;CURRENTUSER;ADDTOPATH;VELMORINI_FOUND' WHERE \`Property\` = 'SecureCustomProperties'"

# The standard actions for these tables, at their standard places (wixl
# already sequences AppSearch for the remembered installation folder).
for row in "RemoveIniValues 3100" "RemoveEnvironmentStrings 3300" \
           "WriteIniValues 5100" "WriteEnvironmentStrings 5200"; do
    sql "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('${row% *}', ${row#* })"
done
mv "$work/package.msi" "$out"
