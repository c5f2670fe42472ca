; COMMAND-LINE: --produce-models
; EXPECT: (error "cannot get value unless after a SAT or UNKNOWN response.")
; EXPECT: (error "cannot get model unless after a SAT or UNKNOWN response.")
; EXPECT: unsat
(set-logic QF_UF)
(declare-const a Bool)
(assert (and a (not a)))
(get-value (a))
(get-model)
(check-sat)
