#!/usr/bin/env bash
# Runs a command inside a private virtual display.
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
