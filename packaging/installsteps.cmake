# Steps of the install scripts that install() has no form for; the
# generated cmake_install.cmake includes this file. MORVANE_STRIP names the
# strip program.

# With --strip, and in the package, the compiler's notes go too, as
# dh_strip drops them.
function(morvane_strip_notes file)
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${MORVANE_STRIP}" --remove-section=.comment
                            --remove-section=.note "${file}"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()

# The demo game goes in only where no game is: a link counts as one, even
# a dangling link, since the game's packager put it there.
function(morvane_install_demo executable)
  set(game "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/Contents/MacOS/Morvane")
  if(EXISTS "${game}" OR IS_SYMLINK "${game}")
    message(STATUS "Kept the game already there: ${game}")
    return()
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/Contents/MacOS"
       TYPE EXECUTABLE FILES "${executable}")
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND "${MORVANE_STRIP}" "${game}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  morvane_strip_notes("${game}")
endfunction()
