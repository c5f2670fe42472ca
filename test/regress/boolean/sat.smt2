; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(declare-const b Bool)
(declare-const c Bool)
(assert (or a b))
(assert (=> a c))
(assert (not c))
(check-sat)
