; EXPECT: unsat
(set-logic QF_UF)
(declare-const p Bool)
(declare-const q Bool)
(assert (not (= (xor p q) (and (or p q) (not (and p q))))))
(check-sat)
