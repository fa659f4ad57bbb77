#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The hardening of veltano.exe, read back from the built files, each property with why it holds
# and, when it does not, what was found instead:
# - the DLL characteristics that let Windows place it anywhere in a 64-bit address space and
#   keep its data from running (DYNAMICBASE, HIGH_ENTROPY_VA, NX_COMPAT; binutils' defaults);
# - the stack protector (-fstack-protector-strong): a function with an array on its stack
#   calls __stack_chk_fail when the guard value was overwritten;
# - _FORTIFY_SOURCE: a copy into a buffer of a size the compiler knows, with a length it does
#   not, is checked at run time. mingw-w64 12 (Debian 13) checks inline in its string.h and
#   calls __chk_fail on an overflow, where mingw-w64 10 called libssp's __memcpy_chk and the
#   like; veltano.exe holds no such copy (its text goes through Qt and the standard library);
# - the run-time part of both from mingw-w64's C runtime, whose guard is seeded with rand_s:
#   not libssp, neither its DLL (libssp-0.dll, which does not ship) nor its static archive,
#   whose guard is seeded through CryptoAPI (CryptAcquireContextA, which loads bcrypt, crypt32
#   and rsaenh at every start);
# - no link time in its header, so that two links of the same objects are the same file.
# The names alone prove nothing: the runtime defines __chk_fail beside __stack_chk_fail, and the
# static parts of every program (Qt's entry point, the runtime itself) call __stack_chk_fail
# whatever the program's own options. So the options veltano.exe is compiled with are shown on
# the main() of a probe compiled with the same ones (win_fortify_probe.cpp), which has both an
# array and a copy to check; veltano.exe's own calls are counted beside.
#   tests/windows/check-pe-hardening.sh OBJDUMP VELTANO.EXE PROBE.EXE
set -uo pipefail
objdump=$1 exe=$2 probe=$3
name=$(basename "$exe")
failed=0
ok() { echo "ok: $*"; }
failed() { echo "FAILED: $*"; failed=1; }
read_file() {  # objdump options... file
  if ! "$objdump" "$@"; then
    echo "FAILED: $objdump $* could not read it" >&2
    exit 1
  fi
}
headers=$(read_file -p "$exe") || exit 1
code=$(read_file -d "$exe") || exit 1
probe_code=$(read_file -d "$probe") || exit 1
# How many calls the code makes to functions whose names match; in the probe's main() alone.
calls() { grep -cE "call .*<($2)>" <<<"$1" || true; }
in_main() { awk '/^[0-9a-f]+ <.*>:$/ { inside = ($2 == "<main>:") } inside' <<<"$probe_code"; }
probe_main=$(in_main)
[ -n "$probe_main" ] || { echo "FAILED: $(basename "$probe") has no main()"; exit 1; }

characteristics=$(awk '/^DllCharacteristics/ { on = 1; next } on && /^[[:space:]]/ { print $1; next }
                       { on = 0 }' <<<"$headers" | tr '\n' ' ')
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  if grep -qw "$flag" <<<"$characteristics"; then
    ok "$flag"
  else
    failed "$name is not marked $flag (its DllCharacteristics: ${characteristics:-none})"
  fi
done

guarded=$(calls "$probe_main" '__stack_chk_fail')
if [ "$guarded" -gt 0 ]; then
  ok "stack protector (the probe's main() calls __stack_chk_fail; $name:" \
    "$(calls "$code" '__stack_chk_fail') calls)"
else
  failed "the probe's main() never calls __stack_chk_fail: the build does not compile with" \
    "the stack protector"
fi

checked=$(calls "$probe_main" '__chk_fail|__[a-z0-9]+_chk')
if [ "$checked" -gt 0 ]; then
  ok "fortified copies (the probe's main() checks its copy; $name:" \
    "$(calls "$code" '__chk_fail|__[a-z0-9]+_chk') checked copies)"
else
  failed "the probe's main() calls neither __chk_fail nor a __*_chk function: the build does" \
    "not compile with _FORTIFY_SOURCE"
fi

ssp_dll=$(grep -i 'DLL Name: libssp' <<<"$headers")
if [ -z "$ssp_dll" ]; then
  ok "no libssp DLL imported"
else
  failed "$name imports ${ssp_dll##*: }, a DLL that does not ship"
fi
# The import table lists each function by name under its DLL.
crypto=$(grep -oE '\<Crypt[A-Za-z]+\>' <<<"$headers" | sort -u | tr '\n' ' ')
if [ -z "$crypto" ]; then
  ok "no CryptoAPI imported (the guard is not seeded through CryptAcquireContext)"
else
  failed "$name imports $crypto: libssp.a's guard, seeded through CryptoAPI, is linked in"
fi

stamp=$(sed -n 's/^Time\/Date[[:space:]]*//p' <<<"$headers")
if [ "$stamp" = "Thu Jan  1 00:00:00 1970" ]; then
  ok "no link time in the header"
else
  failed "$name's header carries the link time ${stamp:-(none found)}"
fi
exit "$failed"
