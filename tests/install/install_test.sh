#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks that the result is a working
# program: the program directory with its resource sets and definition files, the command, the
# desktop entry, the MIME type of project files and the icon; then starts the installed program
# on a project file by its path and expects it still running a few seconds later.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in lib/k740-tool/k740-tool lib/k740-tool/ResDll.rcc lib/k740-tool/ResDll-en.rcc lib/k740-tool/ResDll-zh.rcc \
         lib/k740-tool/PARAM.DAT lib/k740-tool/IntialParam.DAT lib/k740-tool/K740MOTORPARAM.DAT lib/k740-tool/K740.SPE \
         bin/k740-tool share/applications/k740-tool.desktop share/mime/packages/k740-tool.xml \
         share/icons/hicolor/32x32/apps/k740-tool.png; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
[ -L "$prefix/bin/k740-tool" ] || { echo "bin/k740-tool is not a link to the program directory"; exit 1; }
grep -q '^MimeType=application/x-k740-project;$' "$prefix/share/applications/k740-tool.desktop"
grep -q '<glob pattern="\*.kf7"/>' "$prefix/share/mime/packages/k740-tool.xml"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/k740-tool.desktop"
fi

# A project file: version 2, model 1205, one group of a placeholder and a parameter, four graph
# channels and the print titles.
i32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))\\x$(printf %02x $(($1 >> 16 & 255)))\\x$(printf %02x $(($1 >> 24 & 255)))"; }
txt() { i32 ${#1}; printf %s "$1"; }
project="$prefix/work/Pump station.kf7"
mkdir -p "$prefix/work" "$prefix/home"
{
  i32 2; i32 1205; txt K740-2P5-Hxx
  i32 1; i32 2; i32 0; i32 1; i32 1; i32 2; txt 0; txt 7.5
  i32 3; txt "Out freq"; txt 50.00; txt 0.00
  for _ in 1 2 3; do i32 0; txt "No display"; txt 10.00; txt 0.00; done
  i32 1; txt "Parameter Setting List"; txt Tom; txt QA
} >"$project"

cd "$prefix/work"
HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" TMPDIR="$prefix/home" QT_QPA_PLATFORM=offscreen \
  "$prefix/bin/k740-tool" "$project" &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { wait "$pid" || true; echo "the installed program ended at start-up"; exit 1; }
