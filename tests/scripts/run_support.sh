# What the tests that start scripts/run.sh share; sourced, with $root the demo root they gave it.

# The processes working in the demo's settings folder: the edition programs run.sh started.
programs_of_run() {
  for cwd in /proc/[0-9]*/cwd; do
    [ "$(readlink "$cwd" 2>/dev/null)" = "$root/ZOL" ] && echo "${cwd%/cwd}"
  done
  return 0
}

# Waits for a line in a file: the bound only keeps a broken start from hanging the suite.
wait_for_line() {
  for _ in $(seq 1200); do
    grep -q -- "$1" "$2" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
