; EXPECT: (error "Cannot bind a to symbol of type Bool, maybe the symbol has already been defined?")
; EXPECT: unsat
(set-logic QF_UF)
(declare-const a Bool)
(declare-const a Bool)
(assert (and a (not a)))
(check-sat)
