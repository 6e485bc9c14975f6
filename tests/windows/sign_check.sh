#!/usr/bin/env bash
# Checks the signing step on copies of the built programs and installers
# with a throw-away self-signed code-signing certificate: every file signs
# and verifies against that certificate, a tampered copy does not, a wrong
# password or a failing timestamp server fails and leaves the file as it
# was, no password file is left behind, without a certificate the step
# signs nothing, says so and succeeds, and cpack packs signed programs (a
# zip made aside). Where the builder gave a certificate, it also checks
# that the zip and the installers that were built are signed.
#   sign_check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
sign=$source/tools/windows/sign.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }
verifies() { osslsigncode verify -CAfile "$tmp/cert.pem" -in "$1" >"$tmp/verify.log" 2>&1; }
signed() { rm -f "$tmp/sig.der"; osslsigncode extract-signature -in "$1" -out "$tmp/sig.der" >/dev/null 2>&1; }

# Copies in one folder, so the build's own files stay as they are.
copy=$tmp/build
mkdir "$copy"
cp "$build/src/app/velmor-variables.exe" "$build/src/cli/velmor-vars.exe" "$copy/"
shopt -s nullglob
installers=("$build"/velmor-variables-*-win64.exe "$build"/*.msi)
shopt -u nullglob
[ ${#installers[@]} -gt 0 ] || { echo "FAIL no installer in $build"; exit 1; }
cp "${installers[@]}" "$copy/"
programs=("$copy/velmor-variables.exe" "$copy/velmor-vars.exe")
all=("${programs[@]}")
for f in "${installers[@]}"; do all+=("$copy/${f##*/}"); done
cp "${programs[0]}" "$tmp/unsigned.exe"

# The builder's own certificate, if any, is checked last on the real files.
builder_pkcs12=${VELMOR_SIGN_PKCS12:-}
unset VELMOR_SIGN_PKCS12 VELMOR_SIGN_PASSWORD VELMOR_SIGN_TIMESTAMP_URL

echo "-- without a certificate"
if out=$("$sign" --programs "$copy" 2>&1); then
    grep -q "NOT signing" <<<"$out" || fail "no word that nothing was signed: $out"
else
    fail "exit $? without a certificate: $out"
fi
cmp -s "${programs[0]}" "$tmp/unsigned.exe" || fail "a program changed without a certificate"

echo "-- a throw-away certificate"
(umask 077
 openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Velmor Variables test signing" \
     -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
     -keyout "$tmp/key.pem" -out "$tmp/cert.pem" 2>/dev/null
 openssl rand -hex 16 > "$tmp/password"
 openssl pkcs12 -export -inkey "$tmp/key.pem" -in "$tmp/cert.pem" -out "$tmp/cert.p12" \
     -passout "file:$tmp/password")
export VELMOR_SIGN_PKCS12=$tmp/cert.p12
mkdir "$tmp/t"

echo "-- refused: a wrong password, a missing certificate, a timestamp server failing, a link"
VELMOR_SIGN_PASSWORD=wrong TMPDIR=$tmp/t "$sign" --programs "$copy" >/dev/null 2>&1 \
    && fail "signed with a wrong password"
VELMOR_SIGN_PKCS12=$tmp/missing.p12 "$sign" --programs "$copy" >/dev/null 2>&1 \
    && fail "a missing certificate file went unnoticed"
# The timestamp server is reached (here: refused at once, no network needed),
# and its failure fails the signing instead of leaving no timestamp.
VELMOR_SIGN_PASSWORD=$(cat "$tmp/password") VELMOR_SIGN_TIMESTAMP_URL=http://127.0.0.1:9/ \
    "$sign" --programs "$copy" >/dev/null 2>&1 && fail "signed without the timestamp asked for"
ln -s "${programs[0]}" "$tmp/link.exe"
"$sign" "$tmp/link.exe" >/dev/null 2>&1 && fail "signed through a link"
cmp -s "${programs[0]}" "$tmp/unsigned.exe" || fail "a refused signing changed the program"
[ -z "$(find "$copy" -name '.signing*')" ] || fail "a refused signing left a folder behind"

echo "-- signing the programs, then the installers"
VELMOR_SIGN_PASSWORD=$(cat "$tmp/password")
export VELMOR_SIGN_PASSWORD
chmod 755 "${programs[1]}"
TMPDIR=$tmp/t "$sign" --programs "$copy" || fail "signing the programs"
TMPDIR=$tmp/t "$sign" --installers "$copy" || fail "signing the installers"
# Signing again replaces the signature instead of failing or nesting one.
TMPDIR=$tmp/t "$sign" "${programs[1]}" >/dev/null || fail "signing a signed program again"
[ -z "$(ls -A "$tmp/t")" ] || fail "left behind in TMPDIR: $(ls -A "$tmp/t")"
[ "$(stat -c %a "${programs[1]}")" = 755 ] || fail "signing changed the mode of ${programs[1]##*/}"
for f in "${all[@]}"; do
    if verifies "$f"; then
        n=$(grep -c '^Signature Index' "$tmp/verify.log" || true)
        [ "$n" -eq 1 ] || fail "${f##*/}: $n signatures instead of one"
        echo "verified ${f##*/}"
    else
        fail "${f##*/} does not verify:"; cat "$tmp/verify.log"
    fi
done

echo "-- a tampered copy"
cp "${programs[0]}" "$tmp/tampered.exe"
size=$(stat -c %s "$tmp/tampered.exe")
byte=$(od -An -tu1 -j $((size / 2)) -N1 "$tmp/tampered.exe")
printf '%b' "\\0$(printf %03o $(( (byte + 1) % 256 )))" \
    | dd of="$tmp/tampered.exe" bs=1 seek=$((size / 2)) conv=notrunc 2>/dev/null
cmp -s "$tmp/tampered.exe" "${programs[0]}" && fail "the tampered copy did not change"
verifies "$tmp/tampered.exe" && fail "a tampered program verifies"
verifies "$tmp/unsigned.exe" && fail "an unsigned program verifies"

# unzip_programs ZIP DIR: the zip's two programs, unpacked into DIR.
unzip_programs() {
    mkdir "$2"
    (cd "$2" && cmake -E tar xf "$1")
    zipped=("$2"/*/velmor-variables.exe "$2"/*/velmor-vars.exe)
    [ -f "${zipped[0]}" ] && [ -f "${zipped[1]}" ] || fail "${1##*/} does not hold both programs"
}

echo "-- cpack packs signed programs"
(cd "$build" && cpack -G ZIP -B "$tmp/pack" >/dev/null) || fail "cpack with a certificate"
unzip_programs "$(ls "$tmp/pack"/velmor-variables-*-win64.zip)" "$tmp/packed"
for f in "${zipped[@]}"; do
    if verifies "$f"; then echo "verified ${f##*/} in the zip"; else fail "${f##*/} in the zip does not verify"; fi
done

if [ -n "$builder_pkcs12" ]; then
    echo "-- the build, signed with the builder's certificate"
    unzip_programs "$(ls "$build"/velmor-variables-*-win64.zip)" "$tmp/zip"
    for f in "${installers[@]}" "${zipped[@]}"; do
        signed "$f" || fail "not signed: ${f#"$tmp/"}"
    done
fi

[ $failed -eq 0 ] && echo "signing: all checks passed"
exit $failed
