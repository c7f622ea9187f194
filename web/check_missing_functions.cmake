# SPDX-License-Identifier: GPL-3.0-or-later
# Fails the build when the page's script has a stand-in for a missing function: any at all in
# the precise page (SKY=precise); other than those of ERFA (era...) and libnova (ln_...), which
# the classic sky never calls, in the classic one.
file(READ ${SCRIPT} text)
string(REGEX MATCHALL "missing function: [A-Za-z0-9_$]+" found "${text}")
foreach(entry ${found})
  string(REPLACE "missing function: " "" name "${entry}")
  if(SKY STREQUAL "precise" OR NOT name MATCHES "^(era|ln_)")
    message(FATAL_ERROR "zodique.js: ${name} is not defined anywhere in the page's build")
  endif()
endforeach()
