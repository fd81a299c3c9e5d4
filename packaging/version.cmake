# The package's version, its Debian changelog and its manual page, run at
# every build (cmake -P) so that a new commit gets a new version without a
# new configure. The committed changelog lists the releases. A build of a
# commit is a snapshot after the latest of them, versioned by the commit's
# time (UTC), which grows along a branch and needs neither tags nor history,
# so a shallow clone gets it too:
#
#   1.0.0+git20261221.153000.abc1234
#
# The commit is read from git in the project's own checkout, and otherwise
# from packaging/archive-commit, which git archive fills (export-subst in
# .gitattributes). A tree that names no commit gets <release>+0.unknown:
# above the release it holds, below every snapshot.
#
# In: SOURCE_DIR, CHANGELOG, OUTPUT_DIR (gets version, changelog.gz and
# PACKAGE.6.gz), PACKAGE, MAINTAINER, MANPAGE_IN (the manual page, with
# @MORVANE_PACKAGE_VERSION@ and @MORVANE_PACKAGE_BUNDLE@),
# MORVANE_PACKAGE_BUNDLE.

file(STRINGS "${CHANGELOG}" head LIMIT_COUNT 1)
if(NOT head MATCHES "^${PACKAGE} \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
  message(FATAL_ERROR "${CHANGELOG}: the first line names no release of ${PACKAGE}: ${head}")
endif()
set(release ${CMAKE_MATCH_1})
file(READ "${CHANGELOG}" changelog)
get_filename_component(source "${SOURCE_DIR}" REALPATH)

# The commit as three lines: its time in seconds since 1970, its short hash
# and its RFC 2822 date; empty where the tree names none.
set(commit "")
find_program(GIT git)
if(GIT)
  # Git refuses a checkout another user owns unless told it is safe. The
  # build runs this checkout's own code anyway, so trusting it for reading
  # one commit risks nothing more.
  set(git "${GIT}" -c "safe.directory=${source}" -C "${source}")
  execute_process(COMMAND ${git} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  # Only the project's own checkout: a source archive unpacked inside some
  # other repository is no snapshot of it.
  get_filename_component(top "${top}" REALPATH)
  if(status EQUAL 0 AND top STREQUAL source)
    execute_process(COMMAND ${git} log -1 --format=%ct%n%h%n%cD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git log failed in ${SOURCE_DIR}")
    endif()
  endif()
endif()
if(NOT commit AND EXISTS "${SOURCE_DIR}/packaging/archive-commit")
  # Still "$Format:...$" outside an archive.
  file(READ "${SOURCE_DIR}/packaging/archive-commit" commit)
endif()

if(commit MATCHES "^([0-9]+)\n([0-9a-f]+)\n([^\n]+)")
  set(hash ${CMAKE_MATCH_2})
  set(date ${CMAKE_MATCH_3})
  # string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH gives.
  set(ENV{SOURCE_DATE_EPOCH} ${CMAKE_MATCH_1})
  string(TIMESTAMP time "%Y%m%d.%H%M%S" UTC)
  set(version "${release}+git${time}.${hash}")
  set(entry "Snapshot of commit ${hash}, after release ${release}.")
else()
  message(WARNING "${SOURCE_DIR} is neither a git checkout nor a git archive: "
                  "no commit is known, so the version is ${release}+0.unknown")
  set(version "${release}+0.unknown")
  set(entry "Built from a tree that names no commit, after release ${release}.")
  # No later date is known than the release's.
  string(REGEX MATCH "\n -- [^\n]*  ([^\n]+)" trailer "${changelog}")
  set(date ${CMAKE_MATCH_1})
endif()
set(changelog "${PACKAGE} (${version}) unstable; urgency=medium

  * ${entry}

 -- ${MAINTAINER}  ${date}

${changelog}")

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

function(gzip_if_newer path)
  if("${path}" IS_NEWER_THAN "${path}.gz")
    execute_process(COMMAND gzip -9 -n -c "${path}" OUTPUT_FILE "${path}.gz" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endfunction()

write_if_changed("${OUTPUT_DIR}/version" "${version}\n")
write_if_changed("${OUTPUT_DIR}/changelog" "${changelog}")
gzip_if_newer("${OUTPUT_DIR}/changelog")
set(MORVANE_PACKAGE_VERSION ${version})
configure_file("${MANPAGE_IN}" "${OUTPUT_DIR}/${PACKAGE}.6" @ONLY)
gzip_if_newer("${OUTPUT_DIR}/${PACKAGE}.6")
