#!/bin/sh
# Starts the planner in its working folder (it finds HMZ.VCD and the help document there).
cd "$1" || exit 1
if [ ! -x ./duxo ]; then
  echo "The planner window (duxo) is not built yet; the catalogue and tools are ready in $(pwd)." >&2
  exit 1
fi
exec ./duxo
