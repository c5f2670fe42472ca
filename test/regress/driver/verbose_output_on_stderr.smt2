; Diagnostics, such as the search statistics of the SAT solver, go to the
; diagnostic channel and never among the answers.
; COMMAND-LINE: --verbosity=1
; EXPECT: sat
; STDERR-CONTAINS: [ Search Statistics ]
(set-logic QF_UF)
(declare-fun p () Bool)
(declare-fun q () Bool)
(assert (or p q))
(check-sat)
