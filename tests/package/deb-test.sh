#!/usr/bin/env bash
# Packs the built program as a .deb, checks its dependencies and files, unpacks it into a scratch folder and
# starts the unpacked program headless: it must find its data beside itself, not in the source tree.
#   deb-test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/orvane_*.deb)
[[ -f "${debs[0]}" ]] || fail "no orvane_*.deb made"
deb="${debs[0]}"

depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libbullet3.24 libopenal1 libepoxy0 libgl1 libegl1 libgl1-mesa-dri fonts-dejavu-core; do
  [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/orvane ./usr/share/orvane/build.json ./usr/share/orvane/resources/BiomeConfig.json \
  ./usr/share/applications/orvane.desktop ./usr/share/icons/hicolor/scalable/apps/orvane.svg; do
  grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
done

dpkg-deb -x "$deb" "$scratch/root"
grep -qx 'Exec=orvane' "$scratch/root/usr/share/applications/orvane.desktop" || fail "the menu entry does not start orvane"
program="$scratch/root/usr/bin/orvane"
env -u ORVANE_ASSETS "$program" --headless --frames 30 --data-dir "$scratch/data" ||
  fail "the unpacked program failed (status $?)"
[[ -s "$scratch/data/save/settings.dat" || -s "$scratch/data/save/progress.dat" ]] ||
  fail "the unpacked program saved nothing"

# Proof that the unpacked data is the data in use: a broken build list there stops the start, naming it.
echo '{' >"$scratch/root/usr/share/orvane/build.json"
set +e
err=$(env -u ORVANE_ASSETS "$program" --headless --frames 5 --data-dir "$scratch/data2" 2>&1 >/dev/null)
status=$?
set -e
[[ $status -eq 1 && "$err" == *"$scratch/root/usr/share/orvane"* ]] ||
  fail "the unpacked program did not read its own data (status $status): $err"
echo "deb-test: $(basename "$deb") installs its program, data, menu entry and icon, and runs unpacked"
