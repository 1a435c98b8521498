# Reads the output of a program run under Wine with its exception channel's
# warnings on (WINEDEBUG=...,warn+seh: tools/windows/wine-faults.sh) and
# prints it, less the warnings of Wine's exception channel that report no
# processor fault (one for every C++ throw). Ends with 1 when the output
# shows a fault: Wine's "wine: Unhandled ..." (a crash on any thread, which
# may still end the process with 0), or a processor fault raised anywhere in
# the process, even one that Wine's loader swallows (in DllMain at an
# unload or at the process's end) and that nothing else reports. No code of
# the project handles a processor fault: each one is a failure.
/:seh:dispatch_exception EXCEPTION_(ACCESS_VIOLATION|ILLEGAL_INSTRUCTION|PRIV_INSTRUCTION|INT_DIVIDE_BY_ZERO|INT_OVERFLOW|STACK_OVERFLOW|IN_PAGE_ERROR|DATATYPE_MISALIGNMENT|ARRAY_BOUNDS_EXCEEDED) / {
  faults++
  print
  fflush()
  next
}
/^[0-9a-f]+:warn:seh:/ { next }
/wine: Unhandled / { faults++ }
{
  print
  fflush()
}
END {
  if (faults) {
    print "wine-faults: Wine reported " faults " fault(s) above: the run fails"
    exit 1
  }
}
