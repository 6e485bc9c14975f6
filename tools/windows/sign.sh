#!/usr/bin/env bash
# Signs the Windows programs and installers with the builder's certificate
# (Authenticode, through Debian's osslsigncode).
#   sign.sh --programs DIR           both programs and our own DLLs in an
#                                    installation folder: cpack's staging folder
#                                    (sign-staged.cmake), so the installer and
#                                    the zip pack the signed ones
#   sign.sh --installers BUILD_DIR   the NSIS installer and every MSI in BUILD_DIR
#   sign.sh FILE...                  the given files
# The certificate comes from the environment, never from the command line:
#   VELMOR_SIGN_PKCS12          PKCS#12 file holding the key and its certificate
#   VELMOR_SIGN_PASSWORD        its password (empty or unset: none)
#   VELMOR_SIGN_TIMESTAMP_URL   RFC 3161 timestamp server(s), blank-separated
#                               (optional; a signature without a timestamp
#                               stops verifying once the certificate expires)
# Without VELMOR_SIGN_PKCS12 nothing is signed, it says so and exits 0.
# Files are replaced whole: each is signed into a new file beside it, which
# then takes the old one's place with the old one's mode.
set -euo pipefail
me=$(basename "$0")
die() { echo "$me: $*" >&2; exit 1; }

files=()
case "${1:-}" in
--programs)
    [ $# -eq 2 ] || die "usage: $me --programs DIR"
    dir=$2
    files=("$dir/velmor-variables.exe" "$dir/velmor-vars.exe")
    # Libraries of our own, should one ever be built shared (all are static
    # today). The Qt and MinGW DLLs beside the programs are not ours: they
    # keep what their makers gave them.
    shopt -s nullglob
    files+=("$dir"/libvelmor*.dll)
    shopt -u nullglob
    ;;
--installers)
    [ $# -eq 2 ] || die "usage: $me --installers BUILD_DIR"
    build=$2
    shopt -s nullglob
    nsis=("$build"/velmor-variables-*-win64.exe)
    [ ${#nsis[@]} -gt 0 ] || die "no installer velmor-variables-*-win64.exe in $build (run cpack first)"
    files=("${nsis[@]}" "$build"/*.msi)
    shopt -u nullglob
    ;;
""|-*)
    die "usage: $me --programs DIR | --installers BUILD_DIR | FILE..."
    ;;
*)
    files=("$@")
    ;;
esac

for f in "${files[@]}"; do
    # A link could make us rewrite a file elsewhere: only plain files.
    [ ! -L "$f" ] || die "$f: is a symbolic link, not signed"
    [ -f "$f" ] || die "$f: no such file"
done

if [ -z "${VELMOR_SIGN_PKCS12:-}" ]; then
    echo "$me: no certificate (VELMOR_SIGN_PKCS12 is not set): NOT signing ${files[*]##*/}"
    exit 0
fi
[ -f "$VELMOR_SIGN_PKCS12" ] && [ -r "$VELMOR_SIGN_PKCS12" ] \
    || die "VELMOR_SIGN_PKCS12: cannot read $VELMOR_SIGN_PKCS12"
command -v osslsigncode >/dev/null || die "osslsigncode is not installed"

args=(-pkcs12 "$VELMOR_SIGN_PKCS12" -h sha256 -n "Velmor Variables")
work=
out=
cleanup() {
    [ -z "$out" ] || rm -rf "$out"
    [ -z "$work" ] || rm -rf "$work"
}
trap cleanup EXIT
if [ -n "${VELMOR_SIGN_PASSWORD:-}" ]; then
    # The password reaches osslsigncode through a file only the builder can
    # read: an argument would show in ps. printf is a shell builtin, so it
    # runs no process of its own either.
    work=$(mktemp -d)
    (umask 077 && printf '%s' "$VELMOR_SIGN_PASSWORD" > "$work/password")
    args+=(-readpass "$work/password")
fi
for url in ${VELMOR_SIGN_TIMESTAMP_URL:-}; do
    args+=(-ts "$url")
done

for f in "${files[@]}"; do
    # osslsigncode writes only a new file: a directory of our own beside
    # the file holds it until it takes the file's place.
    out=$(mktemp -d "$(dirname "$f")/.signing.XXXXXX")
    # An earlier signature is replaced, so running twice signs once.
    if ! log=$(osslsigncode sign "${args[@]}" -in "$f" -out "$out/signed" </dev/null 2>&1); then
        printf '%s\n' "$log" >&2
        die "$f: signing failed, left as it was"
    fi
    chmod --reference="$f" "$out/signed"
    # Run as root on a builder's tree, the file stays the builder's.
    [ "$(id -u)" -ne 0 ] || chown --reference="$f" "$out/signed"
    mv -f "$out/signed" "$f"
    rmdir "$out"
    out=
    echo "$me: signed $f"
done
