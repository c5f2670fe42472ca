; Two arrays that agree at the one index where they could differ are equal.
; EXPECT: unsat
(set-logic QF_AX)
(declare-sort Index 0)
(declare-sort Element 0)
(declare-const a (Array Index Element))
(declare-const b (Array Index Element))
(declare-const i Index)
(assert (= a (store b i (select a i))))
(assert (= (select a i) (select b i)))
(assert (not (= a b)))
(check-sat)
