# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by scripts/dev.sh: installs the Debian packages a command needs, says what and how
# much first, and records what it added, so that `scripts/dev.sh clean --packages` can take
# exactly that away again. Needs $cache (the folder of the record) and say().
#
#   install_missing PURPOSE PACKAGE...   installs those not installed yet (pkg or pkg:arch)
#   remove_installed                     purges what install_missing added, as far as it can

# Every package:arch an install brought.
packages_record="${cache:?dev.sh sets it}/packages-installed.txt"
architectures_record="$cache/architectures-added.txt"

missing_of() {  # packages... -> those not installed
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

installed_kb() {  # -> what the installed packages take on disk, in kB (dpkg's Installed-Size)
  dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' 2>/dev/null |
    awk '$1 ~ /^.i/ { kb += $2 } END { print kb + 0 }'
}
downloads_kb() { du -sk /var/cache/apt/archives 2>/dev/null | cut -f1; }

installed_set() {  # -> every installed package:arch, sorted
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture}\n' 2>/dev/null |
    awk '$1 ~ /^.i/ { print $2 }' | sort -u
}

# How apt-get is run as root here: directly, or through sudo; stops with the exact command to
# run when neither can be.
root_prefix() {  # packages the command is for...
  local reason
  if [ "$(id -u)" -eq 0 ]; then
    return 0
  fi
  if ! command -v sudo >/dev/null; then
    reason="you are not root and sudo is not installed"
  elif sudo -n true 2>/dev/null; then
    echo sudo
    return 0
  elif ! id -nG | tr ' ' '\n' | grep -qxE 'sudo|admin'; then
    reason="you are not root, and not in the sudo group (if sudo lets you in all the same, run the line below with sudo)"
  elif [ -t 0 ]; then
    say "installing needs root; sudo asks for your password" >&2
    if sudo -v; then
      echo sudo
      return 0
    fi
    reason="sudo did not let you in"
  else
    reason="sudo needs a password and there is no terminal to ask for it"
  fi
  {
    say "cannot install what is missing: $reason."
    echo "As root, run:"
    echo "  apt-get update && apt-get install --no-install-recommends $*"
    echo "then run this command again."
  } >&2
  exit 1
}

# Prints what apt would install for the missing packages, and about how much; fails with apt's
# own words when apt cannot install them (a package that this release does not have).
describe_install() {  # purpose missing packages...
  local purpose=$1 plan status=0 new upgraded
  shift
  plan=$(LC_ALL=C apt-get -s install --no-install-recommends "$@" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    say "apt cannot install what $purpose needs:" >&2
    grep -E '^(E|W):' <<<"$plan" >&2 || tail -n 5 <<<"$plan" >&2
    return "$status"
  fi
  # "Inst p [old] (new ...)": an upgrade names the version it replaces in brackets.
  new=$(awk '/^Inst / && $3 !~ /^\[/ { print $2 }' <<<"$plan")
  upgraded=$(awk '/^Inst / && $3 ~ /^\[/ { print $2 }' <<<"$plan")
  # shellcheck disable=SC2086  # the package names, one word each
  apt-cache show --no-all-versions $new $upgraded 2>/dev/null | awk \
    -v new="$(wc -w <<<"$new")" -v upgraded="$(wc -w <<<"$upgraded")" -v purpose="$purpose" '
      /^Size:/ { download += $2 } /^Installed-Size:/ { disk += $2 }
      END { printf "dev.sh: installing %d new packages (and upgrading %d) for %s: about %.1f MB to download, %.1f MB on disk\n",
                   new, upgraded, purpose, download / 1e6, disk / 1024 }'
  echo "  asked for: $*"
}

# Debian installs packages of another architecture (Wine's 32-bit half, wine32:i386) only once
# dpkg knows that architecture.
needs_foreign_architecture() {  # packages... -> the architectures dpkg does not know yet
  local p arch
  for p in "$@"; do
    [[ "$p" == *:* ]] || continue
    arch=${p##*:}
    [ "$arch" = "$(dpkg --print-architecture)" ] && continue
    dpkg --print-foreign-architectures | grep -qx "$arch" || echo "$arch"
  done | sort -u
}

install_missing() {  # purpose packages...
  local purpose=$1
  shift
  local missing prefix log arch before
  mapfile -t missing < <(missing_of "$@" | awk '!seen[$0]++')
  [ ${#missing[@]} -gt 0 ] || return 0
  prefix=$(root_prefix "${missing[@]}") || exit 1
  mkdir -p "$cache"
  for arch in $(needs_foreign_architecture "${missing[@]}"); do
    say "adding Debian's $arch architecture (dpkg --add-architecture $arch) for" \
      "$(printf '%s\n' "${missing[@]}" | grep ":$arch\$" | tr '\n' ' ')"
    $prefix dpkg --add-architecture "$arch"
    echo "$arch" >>"$architectures_record"
  done
  $prefix apt-get update -qq
  describe_install "$purpose" "${missing[@]}"
  before=$(mktemp)
  installed_set >"$before"
  log=$(mktemp)
  if ! $prefix env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log" "$before"
    return 1
  fi
  # What this install added, dependencies included: clean --packages takes these, and no more.
  comm -13 "$before" <(installed_set) >>"$packages_record"
  rm -f "$log" "$before"
}

# Purges what install_missing added, and nothing the machine had before or the user installed
# since on top of it: the added packages are marked as installed automatically and apt's
# autoremove takes those that nothing else installed needs; the packages that were already
# installed automatically are held manual meanwhile, so that they stay. Then the foreign
# architectures that were added, once nothing of them is left, and apt's downloaded files.
remove_installed() {
  local prefix added=() kept=() held=() architectures=() arch
  local before_count after_count before_disk after_disk
  [ -f "$packages_record" ] || { say "no packages of dev.sh's are on record"; return 0; }
  mapfile -t added < <(sort -u "$packages_record" | comm -12 - <(installed_set))
  if [ ${#added[@]} -eq 0 ]; then
    say "the packages dev.sh installed are gone already"
    rm -f "$packages_record"
    return 0
  fi
  prefix=$(root_prefix "${added[@]}") || exit 1
  before_count=$(installed_set | wc -l)
  before_disk=$(($(installed_kb) + $(downloads_kb)))
  mapfile -t held < <(apt-mark showauto | sort -u | comm -23 - <(printf '%s\n' "${added[@]%%:*}" "${added[@]}" | sort -u))
  [ ${#held[@]} -eq 0 ] || $prefix apt-mark manual "${held[@]}" >/dev/null
  $prefix apt-mark auto "${added[@]}" >/dev/null
  # Suggestions keep nothing: dev.sh installed without them.
  $prefix env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y -qq \
    -o APT::AutoRemove::SuggestsImportant=false >/dev/null
  [ ${#held[@]} -eq 0 ] || $prefix apt-mark auto "${held[@]}" >/dev/null
  # apt keeps packages of priority "important" (libgcc-s1:i386 among Wine's) from autoremove;
  # those of a foreign architecture that dev.sh added, nothing else installed needs.
  mapfile -t architectures < <(sort -u "$architectures_record" 2>/dev/null)
  for arch in "${architectures[@]}"; do
    mapfile -t kept < <(printf '%s\n' "${added[@]}" | grep ":$arch\$" | comm -12 - <(installed_set))
    if [ ${#kept[@]} -gt 0 ]; then
      $prefix env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
        --allow-remove-essential "${kept[@]}" >/dev/null 2>&1 || true
    fi
    if ! installed_set | grep -q ":$arch\$"; then
      $prefix dpkg --remove-architecture "$arch" && say "removed Debian's $arch architecture"
    else
      say "Debian's $arch architecture stays: $(installed_set | grep ":$arch\$" | head -n 3 | tr '\n' ' ')need it"
    fi
  done
  $prefix apt-get clean
  mapfile -t kept < <(printf '%s\n' "${added[@]}" | comm -12 - <(installed_set))
  after_count=$(installed_set | wc -l)
  after_disk=$(($(installed_kb) + $(downloads_kb)))
  say "removed $((before_count - after_count)) packages ($(((before_disk - after_disk) / 1024)) MB, apt's downloads included): $before_count installed before, $after_count now"
  if [ ${#kept[@]} -gt 0 ]; then
    say "${#kept[@]} of those dev.sh installed stay, because packages installed otherwise depend on them or recommend them (apt keeps what is recommended): ${kept[*]}"
  fi
  rm -f "$packages_record" "$architectures_record"
}
