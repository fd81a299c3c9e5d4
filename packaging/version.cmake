# The package's version and its Debian changelog, run at every build
# (cmake -P) so that a new commit gets a new version without a new
# configure. The committed changelog lists the releases. A build from a git
# checkout is a snapshot after the latest of them, versioned by its commit's
# time (UTC), which grows along a branch and needs neither tags nor history,
# so a shallow clone gets it too:
#
#   1.0.0+git20261221.153000.abc1234
#
# Outside a git checkout (a source archive) the version is the release's.
#
# In: SOURCE_DIR, CHANGELOG, OUTPUT_DIR (gets version and changelog.gz),
# PACKAGE, MAINTAINER.

file(STRINGS "${CHANGELOG}" head LIMIT_COUNT 1)
if(NOT head MATCHES "^${PACKAGE} \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG}: the first line names no release of ${PACKAGE}: ${head}")
endif()
set(release ${CMAKE_MATCH_1})
file(READ "${CHANGELOG}" changelog)
set(version ${release})

find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  # Only the project's own checkout: a source archive unpacked inside some
  # other repository is no snapshot of it.
  get_filename_component(top "${top}" REALPATH)
  get_filename_component(source "${SOURCE_DIR}" REALPATH)
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
                            "${GIT}" -C "${SOURCE_DIR}" log -1 --date=format-local:%Y%m%d.%H%M%S
                            "--format=%cd%n%h%n%cD"
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git log failed in ${SOURCE_DIR}")
    endif()
    string(REPLACE "\n" ";" commit "${commit}")
    list(GET commit 0 time)
    list(GET commit 1 hash)
    list(GET commit 2 date)
    set(version "${release}+git${time}.${hash}")
    set(changelog "${PACKAGE} (${version}) unstable; urgency=medium

  * Snapshot of commit ${hash}, after release ${release}.

 -- ${MAINTAINER}  ${date}

${changelog}")
  endif()
endif()

# Written only when changed, so that nothing is packed again for nothing.
function(write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

write_if_changed("${OUTPUT_DIR}/version" "${version}\n")
write_if_changed("${OUTPUT_DIR}/changelog" "${changelog}")
if("${OUTPUT_DIR}/changelog" IS_NEWER_THAN "${OUTPUT_DIR}/changelog.gz")
  execute_process(COMMAND gzip -9 -n -c "${OUTPUT_DIR}/changelog"
                  OUTPUT_FILE "${OUTPUT_DIR}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
endif()
