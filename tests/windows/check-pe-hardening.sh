#!/usr/bin/env bash
# The hardening of veltano.exe, read back from the built file: the DLL characteristics that let
# Windows place it anywhere in a 64-bit address space and keep its data from running
# (DYNAMICBASE, HIGH_ENTROPY_VA, NX_COMPAT), the stack protector and fortified functions of
# libssp, linked in statically, and no link time in its header.
#   tests/windows/check-pe-hardening.sh OBJDUMP NM VELTANO.EXE
set -euo pipefail
objdump=$1 nm=$2 exe=$3
fail() { echo "FAILED: $*"; exit 1; }
headers=$("$objdump" -p "$exe")
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -q "^[[:space:]]*$flag\$" <<<"$headers" || fail "$(basename "$exe") is marked $flag"
  echo "ok: $flag"
done
symbols=$("$nm" "$exe")
grep -q ' T __stack_chk_fail$' <<<"$symbols" || fail "the stack protector is linked in"
echo "ok: stack protector (__stack_chk_fail)"
fortified=$(grep -oE ' T __[a-z]+_chk$' <<<"$symbols" | grep -v stack_chk | tr -d ' T' | tr '\n' ' ')
[ -n "$fortified" ] || fail "fortified functions are linked in"
echo "ok: fortified functions ($fortified)"
if grep -qi 'DLL Name: libssp' <<<"$headers"; then fail "libssp is inside, not a DLL to ship"; fi
echo "ok: no libssp DLL"
grep -q 'Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970' <<<"$headers" || fail "it carries no link time"
echo "ok: no link time in the header"
