#!/usr/bin/env bash
# Checks the code's habits: clang-format (Debian 12's, version 14) over the C++, ESLint over the
# browser game's JavaScript, shellcheck over the shell scripts and pyflakes over the Python. Prints
# each finding as file:line and exits non-zero when there is any. Needs no display and no port.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# Another major version of clang-format lays out the same code differently, so only this one judges.
clang_format_major=14

node_packages=()
command -v node >/dev/null || node_packages+=(nodejs)
command -v npm >/dev/null || node_packages+=(npm)
bash scripts/install_packages.sh --from scripts/packages/lint.txt "${node_packages[@]}"

# The repository's files matching the patterns: tracked or new, less what git ignores (the build
# folders, node_modules).
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- "$@" | sort -u |
            while IFS= read -r file; do if [ -f "$file" ]; then echo "$file"; fi; done
    else
        local names=()
        for pattern in "$@"; do names+=(-o -name "$pattern"); done
        find . \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -type f \
            \( -false "${names[@]}" \) -print | sed 's|^\./||' | sort
    fi
}

clang_format=${CLANG_FORMAT:-$(command -v "clang-format-$clang_format_major" || command -v clang-format || true)}
if [ -z "$clang_format" ]; then
    echo "lint: no clang-format found; install Debian's clang-format-$clang_format_major" >&2
    exit 2
fi
clang_format_version=$("$clang_format" --version)
clang_format_release=$(sed -n 's/.*clang-format version \([0-9][0-9.]*\).*/\1/p' <<<"$clang_format_version")
if [ "${clang_format_release%%.*}" != "$clang_format_major" ]; then
    echo "lint: $clang_format is not clang-format $clang_format_major but: ${clang_format_version%%$'\n'*}" >&2
    echo "lint: the C++ is laid out by Debian 12's clang-format $clang_format_major; install" \
        "clang-format-$clang_format_major or name it in CLANG_FORMAT" >&2
    exit 2
fi

failed=()
# Runs one check; its findings go to standard output, one a line, each starting file:line.
check() {
    local name=$1 began status=0
    shift
    began=$(date +%s%N)
    "$@" || status=$?
    local tenths=$((($(date +%s%N) - began) / 100000000))
    if ((status == 0)); then
        echo "lint: $name clean ($((tenths / 10)).$((tenths % 10)) s)"
    else
        echo "lint: $name FAILED ($((tenths / 10)).$((tenths % 10)) s)"
        failed+=("$name")
    fi
}

cpp_format() {
    local sources output status=0
    mapfile -t sources < <(files '*.cpp' '*.h')
    # Here and below: with no file named, the tool would read standard input.
    ((${#sources[@]})) || return 0
    output=$("$clang_format" --dry-run --Werror "${sources[@]}" 2>&1) || status=$?
    if ((status != 0)); then
        # Each finding's first line says where; the source line and a caret follow it.
        grep -E '^[^ ]+:[0-9]+:[0-9]+: (error|warning): ' <<<"$output" || echo "$output"
    fi
    return "$status"
}

javascript() {
    if [ ! -d node_modules/eslint ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
        npm ci --no-audit --no-fund --loglevel=error || return
    fi
    # The backquotes are JavaScript's own template.
    # shellcheck disable=SC2016
    node_modules/.bin/eslint --format json src/web/site/js tests/web bench/web scripts eslint.config.js |
        node -e '
            const path = require("node:path");
            const report = require("node:fs").readFileSync(0, "utf8");
            for (const { filePath, messages } of report.trim() ? JSON.parse(report) : [])
                for (const { line, column, message, ruleId } of messages)
                    console.log(`${path.relative(".", filePath)}:${line ?? 0}:${column ?? 0}: ${message} [${ruleId ?? "parsing"}]`);
        '
    local statuses=("${PIPESTATUS[@]}")
    ((statuses[0] == 0 && statuses[1] == 0))
}

shell_scripts() {
    local scripts
    mapfile -t scripts < <(files '*.sh')
    ((${#scripts[@]})) || return 0
    # Following the files the scripts source (.shellcheckrc says where to look).
    shellcheck --format=gcc --external-sources "${scripts[@]}"
}

python_tools() {
    local tools
    mapfile -t tools < <(files '*.py')
    ((${#tools[@]})) || return 0
    pyflakes3 "${tools[@]}"
}

check "clang-format $clang_format_release" cpp_format
check "ESLint" javascript
check "shellcheck" shell_scripts
check "pyflakes" python_tools

if ((${#failed[@]})); then
    (IFS=,; echo "lint: findings in ${failed[*]}" | sed 's/,/, /g')
    exit 1
fi
echo "lint: no findings"
