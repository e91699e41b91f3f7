# Sourced by the window benchmarks: a scratch folder ($work) and an X server
# of the run's own ($display, Xvfb), both gone when the script exits.
work=$(mktemp -d)
display=:$((110 + $$ % 120))
Xvfb "$display" -screen 0 1024x1400x24 -nolisten tcp >/dev/null 2>&1 &
own_xvfb=$!
trap 'kill $own_xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

# run_in_window PROGRAM [ARG ...]: runs it in $work on that display, without sound.
run_in_window() {
  (cd "$work" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=$display SDL_AUDIODRIVER=dummy \
    "$@" >/dev/null 2>&1) || true
}
