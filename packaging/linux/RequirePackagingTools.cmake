# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Read by cpack before it packages. The Debian package lists the libraries the program links
# only when dpkg-shlibdeps (dpkg-dev) and file can find them; without them CPack would warn
# and make a package that installs but cannot start.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  find_program(file_command file)
  if(NOT dpkg_shlibdeps OR NOT file_command)
    message(FATAL_ERROR "Making the Debian package needs dpkg-dev and file. As root, run:\n"
                        "  apt-get install --no-install-recommends dpkg-dev file\n"
                        "or run scripts/dev.sh release, which installs them with what the "
                        "Windows installer needs and makes a release of the last commit, the "
                        "Debian package among it, in dist/.")
  endif()
endif()
