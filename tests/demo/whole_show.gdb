# Runs the show once. When it stops on a signal instead of exiting (a crash, a
# heap-check abort, or the hang guard of whole_show.sh), the log gets what is
# needed to find out why, and gdb's working folder gets the core as core.<pid>.
set pagination off
set confirm off
set print thread-events off
set debuginfod enabled off
set startup-with-shell off
# A library that ignores broken pipes handles the write error itself; a stop
# there would end the run as if the show had died.
handle SIGPIPE nostop noprint pass
run
if $_isvoid($_exitcode) && $_isvoid($_exitsignal)
  echo \n--- the show died: backtraces of all threads, loaded libraries, core file\n
  info program
  thread apply all -c bt full
  info sharedlibrary
  generate-core-file
  set $deathStatus = 128 + $_siginfo.si_signo
  kill
  quit $deathStatus
end
