; --dump-models prints the model after each sat answer, and nothing after
; unsat.
; COMMAND-LINE: --dump-models
; EXPECT: sat
; EXPECT: (
; EXPECT: (define-fun p () Bool true)
; EXPECT: (define-fun q () Bool false)
; EXPECT: )
; EXPECT: unsat
(set-logic QF_UF)
(declare-fun p () Bool)
(declare-fun q () Bool)
(assert (and p (not q)))
(check-sat)
(assert q)
(check-sat)
