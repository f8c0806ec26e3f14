#!/usr/bin/env bash
# scripts/check-floors on small trees: a house whose includes and link lines run downward passes; an include that
# runs upward, one that runs sideways, a link line that runs upward and SDL outside the engine each fail, named.
set -euo pipefail
check=${1:?path of scripts/check-floors}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# house <name>: a git tree with a board that includes the engine and a level that includes the board.
house() {
  local dir=$work/$1
  mkdir -p "$dir/engine" "$dir/board" "$dir/level" "$dir/gui"
  printf '#pragma once\n' > "$dir/engine/Log.h"
  printf '#include "engine/Log.h"\n' > "$dir/board/GameBoard.h"
  printf '#include "board/GameBoard.h"\n#include "engine/Log.h"\n' > "$dir/level/BoardInitializer.cpp"
  printf '#include "board/GameBoard.h"\n' > "$dir/gui/TutorialBoardHand.h"
  printf 'zb_library(zb_level level DEPS zb_board zb_engine)\n' > "$dir/level/CMakeLists.txt"
  git -C "$dir" init -q
  echo "$dir"
}
commit() { git -C "$1" add -A; }

expect_pass() {
  local dir=$1
  commit "$dir"
  if ! "$check" "$dir" > "$work/out" 2>&1; then
    echo "FAIL: $(basename "$dir") should pass:"; cat "$work/out"; exit 1
  fi
}
expect_fail() {  # expect_fail <dir> <text the report must hold>
  local dir=$1 want=$2
  commit "$dir"
  if "$check" "$dir" > "$work/out" 2>&1; then
    echo "FAIL: $(basename "$dir") should fail"; cat "$work/out"; exit 1
  fi
  if ! grep -qF "$want" "$work/out"; then
    echo "FAIL: $(basename "$dir"): the report does not name '$want':"; cat "$work/out"; exit 1
  fi
}

expect_pass "$(house downward)"

d=$(house upward)
printf '#include "level/BoardInitializer.h"\n' >> "$d/board/GameBoard.h"
expect_fail "$d" "board/GameBoard.h:2 includes level/"

d=$(house sideways)
printf '#include "gui/TutorialBoardHand.h"\n' >> "$d/board/GameBoard.h"
expect_fail "$d" "board/GameBoard.h:2 includes gui/"

d=$(house linkup)
printf 'zb_library(zb_board board DEPS zb_level zb_engine)\n' > "$d/board/CMakeLists.txt"
expect_fail "$d" "zb_board links zb_level"

d=$(house sdl)
printf '#include <SDL.h>\n' >> "$d/level/BoardInitializer.cpp"
expect_fail "$d" "only engine/ includes SDL or curl"

echo "check-floors: every case as expected"
