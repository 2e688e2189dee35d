#!/usr/bin/env bash
# Registers vossel with the desktop for this user: the application entry (URL schemes
# vossel, ostrel and wembi, and the .vossel canvas files), the canvas file type, and, with
# --autostart, the login launch into inbox-only mode. Run from the repository root after
# building; the entries name the program by its absolute path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${VOSSEL_PROGRAM:-$(pwd)/build/release/vossel/vossel}
data=${XDG_DATA_HOME:-$HOME/.local/share}
config=${XDG_CONFIG_HOME:-$HOME/.config}
mkdir -p "$data/applications" "$data/mime/packages"
sed "s|^Exec=vossel|Exec=$program|" "$here/vossel.desktop" >"$data/applications/vossel.desktop"
cp "$here/vossel-mime.xml" "$data/mime/packages/vossel.xml"
command -v update-mime-database >/dev/null && update-mime-database "$data/mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" || true
for scheme in vossel ostrel wembi; do
  xdg-mime default vossel.desktop "x-scheme-handler/$scheme" 2>/dev/null || true
done
xdg-mime default vossel.desktop application/x-vossel-canvas 2>/dev/null || true
if [[ "${1:-}" == "--autostart" ]]; then
  mkdir -p "$config/autostart"
  sed "s|^Exec=vossel|Exec=$program|" "$here/vossel-autostart.desktop" >"$config/autostart/vossel.desktop"
fi
echo "installed desktop entries for $program"
