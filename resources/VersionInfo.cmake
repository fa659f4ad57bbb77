# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The application's own information: the one place it is written down. The build generates
# a C++ header from it and, on Windows, the VERSIONINFO resource of the executable.
set(VELTANO_TITLE "Veltano")
set(VELTANO_VERSION_MAJOR 1)
set(VELTANO_VERSION_MINOR 1)
set(VELTANO_VERSION_REVISION 2)
set(VELTANO_VERSION "${VELTANO_VERSION_MAJOR}.${VELTANO_VERSION_MINOR}.${VELTANO_VERSION_REVISION}")
set(VELTANO_LEGAL_COPYRIGHT "© 2003-2026 Veltano")
set(VELTANO_FILE_DESCRIPTION "割り算をして、その余りを独自の方法で求めます。")
set(VELTANO_EXE_NAME "veltano")
