#!/usr/bin/env bash
# Lists, per language, the texts still to translate: identifiers English has and the language lacks,
# identifiers whose English changed since they were translated, and identifiers English no longer has.
#
#   bash scripts/untranslated.sh [LANGUAGE...]            report (every language but English by default);
#                                                         exits 1 when anything is left to do
#   bash scripts/untranslated.sh --stamp LANGUAGE [KEY...] after translating: records the current English
#                                                         of KEY... (every key the language has, when
#                                                         none is named) as what the language was made from
#
# The English each translation was made from is kept in docs/translations/<LANGUAGE>.source.txt, one
# "KEY,English text" line each (line feeds, unlike the string files, so that diffs read well).
set -euo pipefail
cd "$(dirname "$0")/.."
strings=assets/Strings
sources=docs/translations

# Prints the string file's lines as KEY<TAB>TEXT, whatever the line ends.
pairs() {
    awk 'BEGIN { RS = "\n" } { sub(/\r$/, ""); c = index($0, ","); if (c > 1 && c < length($0)) print substr($0, 1, c - 1) "\t" substr($0, c + 1) }' "$1"
}

if [ "${1:-}" = "--stamp" ]; then
    shift
    lang="${1:?--stamp needs a language}"
    shift
    [ -f "$strings/$lang.txt" ] || { echo "no $strings/$lang.txt" >&2; exit 2; }
    mkdir -p "$sources"
    record="$sources/$lang.source.txt"
    touch "$record"
    keys="$(mktemp)"
    trap 'rm -f "$keys"' EXIT
    if [ $# -gt 0 ]; then
        printf '%s\n' "$@" > "$keys"
    else
        pairs "$strings/$lang.txt" | cut -f1 > "$keys"
    fi
    # The new record: the old one's lines for other keys, the current English for the stamped ones,
    # in English's order.
    awk -F'\t' -v keys="$keys" -v old="$record" '
        BEGIN {
            while ((getline k < keys) > 0) stamp[k] = 1
            while ((getline line < old) > 0) { c = index(line, ","); if (c) kept[substr(line, 1, c - 1)] = substr(line, c + 1) }
        }
        { if ($1 in stamp) print $1 "," $2; else if ($1 in kept) print $1 "," kept[$1] }
    ' <(pairs "$strings/English.txt") > "$record.new"
    mv "$record.new" "$record"
    echo "$record: $(wc -l < "$record") English lines recorded"
    exit 0
fi

languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
    for f in "$strings"/*.txt; do
        name="$(basename "$f" .txt)"
        [ "$name" = English ] || languages+=("$name")
    done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pairs "$strings/English.txt" > "$work/English"
left=0
for lang in "${languages[@]}"; do
    file="$strings/$lang.txt"
    [ -f "$file" ] || { echo "$lang: no $file"; left=1; continue; }
    pairs "$file" > "$work/have"
    record="$sources/$lang.source.txt"
    [ -f "$record" ] && cp "$record" "$work/from" || : > "$work/from"
    report="$(awk -F'\t' -v have="$work/have" -v from="$work/from" '
        BEGIN {
            while ((getline line < have) > 0) { split(line, p, "\t"); got[p[1]] = 1 }
            while ((getline line < from) > 0) { c = index(line, ","); if (c) was[substr(line, 1, c - 1)] = substr(line, c + 1) }
        }
        {
            english[$1] = 1
            if (!($1 in got)) print "  missing  " $1 ": " $2
            else if (!($1 in was)) print "  unknown  " $1 ": no record of the English it was made from"
            else if (was[$1] != $2) print "  changed  " $1 ": was \"" was[$1] "\", now \"" $2 "\""
        }
        END { for (k in got) if (!(k in english)) print "  extra    " k ": English no longer has it" }
    ' "$work/English")"
    if [ -n "$report" ]; then
        echo "$lang: $(printf '%s\n' "$report" | wc -l) to do"
        printf '%s\n' "$report"
        left=1
    else
        echo "$lang: up to date"
    fi
done
exit $left
