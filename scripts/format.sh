#!/usr/bin/env bash
# Formats every C++ source and header with clang-format 14; with --check, changes nothing and
# fails naming each file that does not follow .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null 2>&1; then
  echo "moonstone: $format is missing (bash scripts/deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  off=()
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    "$format" --dry-run -Werror "$f" >/dev/null 2>&1 || off+=("$f")
  done
  if [ ${#off[@]} -gt 0 ]; then
    echo "moonstone: these files do not follow .clang-format (bash scripts/format.sh fixes them):" >&2
    printf '  %s\n' "${off[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files follow .clang-format"
else
  "$format" -i "${files[@]}"
fi
