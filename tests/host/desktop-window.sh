#!/usr/bin/env bash
# Runs brisvane-host in a real desktop window under Xvfb: the window opens, clicks sent as real X
# input reach the app, a screenshot of the screen shows the window, and closing the window ends
# the host with exit code 0.
#
# usage: desktop-window.sh --host EXE --library LIB --close-window EXE --out DIR [--device NAME]
#                          [--click X,Y]... [--expect-log REGEX COUNT]... [--expect-pixel X,Y,RRGGBB]...
# Points are the app window's units from its top-left corner (below the 24-unit status bar), as in
# the host's scripts, on the device (default `phone`) held upright.
set -euo pipefail

host="" library="" close_window="" out="" device=phone
clicks=() log_checks=() pixel_checks=()
while (($#)); do
  case "$1" in
    --host) host=$2; shift 2 ;;
    --library) library=$2; shift 2 ;;
    --close-window) close_window=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --device) device=$2; shift 2 ;;
    --click) clicks+=("$2"); shift 2 ;;
    --expect-log) log_checks+=("$2" "$3"); shift 3 ;;
    --expect-pixel) pixel_checks+=("$2"); shift 2 ;;
    --inside) inside=1; shift ;;
    *) echo "desktop-window.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "desktop-window.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
mkdir -p "$out"

if [[ -z "${inside:-}" ]]; then
  # Our own X server on a free display number, with a desktop larger than the phone's window.
  args=(--host "$host" --library "$library" --close-window "$close_window" --out "$out" --device "$device" --inside)
  for c in "${clicks[@]}"; do args+=(--click "$c"); done
  for ((i = 0; i < ${#log_checks[@]}; i += 2)); do args+=(--expect-log "${log_checks[i]}" "${log_checks[i+1]}"); done
  for p in "${pixel_checks[@]}"; do args+=(--expect-pixel "$p"); done
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" "${args[@]}"
fi

# The device's natural width in pixels and its density, as the host lists them.
read -r device_width dpi < <("$host" --list-devices | awk -v d="$device" '$1 == d { print $2, $5 }')
[[ -n "$dpi" ]] || { echo "desktop-window.sh: unknown device $device" >&2; exit 2; }
status_bar=24
"$host" --library "$library" --device "$device" >"$out/host.out" 2>"$out/host.log" &
host_pid=$!
fail() {
  echo "desktop-window.sh: $*" >&2
  echo "--- host log:" >&2; cat "$out/host.log" >&2
  kill "$host_pid" 2>/dev/null || true
  exit 1
}

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Brisvane' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  kill -0 "$host_pid" 2>/dev/null || fail "the host ended before its window opened"
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
title=$(xdotool getwindowname "$window")
[[ "$title" == *"rotate"* && "$title" == *"screenshot"* ]] || fail "the title shows no key help: $title"
sleep 0.5

# Window units to the desktop window's own points.
point() {
  local ux=${1%,*} uy=${1#*,}
  awk -v ux="$ux" -v uy="$uy" -v w="$WIDTH" -v dw="$device_width" -v dpi="$dpi" -v bar="$status_bar" \
    'BEGIN { s = w / dw * dpi / 160; printf "%d %d\n", ux * s, (uy + bar) * s }'
}
for c in "${clicks[@]}"; do
  read -r px py < <(point "$c")
  xdotool mousemove --window "$window" "$px" "$py" click 1
  sleep 0.6
done

import -window root "$out/desktop-full.png"
convert "$out/desktop-full.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/desktop.png"
for p in "${pixel_checks[@]}"; do
  IFS=, read -r ux uy colour <<<"$p"
  read -r px py < <(point "$ux,$uy")
  got=$(convert "$out/desktop.png" -format "%[hex:p{$px,$py}]" info:)
  [[ "${got:0:6}" == "$colour" ]] || fail "pixel at $ux,$uy is $got, not $colour (see $out/desktop.png)"
done

"$close_window" "$window"
code=0
for _ in $(seq 100); do
  kill -0 "$host_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$host_pid" 2>/dev/null && fail "the host did not end when its window was closed"
wait "$host_pid" || code=$?
[[ $code -eq 0 ]] || fail "the host ended with exit code $code, not 0"

for ((i = 0; i < ${#log_checks[@]}; i += 2)); do
  count=$(grep -cE "${log_checks[i]}" "$out/host.log" || true)
  [[ "$count" -eq "${log_checks[i+1]}" ]] || fail "log lines matching '${log_checks[i]}': $count, not ${log_checks[i+1]}"
done
echo "desktop window: opened, ${#clicks[@]} clicks, screenshot $out/desktop.png, closed with exit code 0"
