; COMMAND-LINE: --produce-assignments
; EXPECT: sat
; EXPECT: ((na true) (nb false))
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (! a :named na))
(assert (not (! b :named nb)))
(check-sat)
(get-assignment)
