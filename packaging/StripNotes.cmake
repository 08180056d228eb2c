# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): removes the
# .comment and .note sections from every program, as dh_strip does. They
# name the compiler and nothing the program needs.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
foreach(program IN LISTS programs)
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
