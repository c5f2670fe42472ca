; EXPECT: unsat
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(assert (or a b))
(assert (or (not a) b))
(assert (or a (not b)))
(assert (or (not a) (not b)))
(check-sat)
