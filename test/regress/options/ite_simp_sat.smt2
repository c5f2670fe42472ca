; COMMAND-LINE: --incremental=false --ite-simp --simp-with-care
; EXPECT: sat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c Bool)
(declare-const d Bool)
(declare-fun f (U) U)
(assert (= (f (ite c a b)) (ite d (f a) (f b))))
(assert (not (= a b)))
(assert (and c (ite c (= (f a) a) d)))
(check-sat)
