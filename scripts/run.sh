#!/usr/bin/env bash
# Installs what is missing, builds, lays out a demo settings folder the way the installation
# lays out its folder (Install_info.ccz, the skins, the edition images, the calculator image)
# and starts the Chinese edition in it, with that folder as its working folder.
# Extra arguments go to the program (e.g. -ConfigStart). ZOL_DEMO_ROOT moves the demo root.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/setup-deps.sh
scripts/build.sh
build=$top/${ZOL_BUILD_DIR:-build/release}
root=${ZOL_DEMO_ROOT:-$top/build/demo}
folder=$root/ZOL
editions=(ZOLch ZOLen ZOLgm ZOLmvkch ZOLmvken ZOLmvkgm)

mkdir -p "$folder"
# Language 1 (Chinese), standard variant, installation number 00001.
[ -e "$folder/Install_info.ccz" ] || printf '1000001' >"$folder/Install_info.ccz"
cp resources/skins/*.ssk "$folder/"
for edition in "${editions[@]}"; do
  cp "$build/shell/$edition" "$folder/$edition.ccz"
done
if [ -x "$build/mixcalc/MixCalc" ]; then
  cp "$build/mixcalc/MixCalc" "$folder/MixCalc.ccz"
fi

cd "$folder"
export ZOL_ROOT=$root
program=$build/shell/ZOLch
echo "Settings folder: $folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): starting ZOL under xvfb-run,"
  echo "on a virtual screen that nobody sees. Run this on a desktop to see the window."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
