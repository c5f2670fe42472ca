; --stats prints the statistics on the diagnostic channel at the end.
; COMMAND-LINE: --stats
; EXPECT: unsat
; STDERR-CONTAINS: tovra::TERM = {
; STDERR-CONTAINS: global::totalTime = 
(set-logic QF_UF)
(declare-fun p () Bool)
(assert (and p (not p)))
(check-sat)
