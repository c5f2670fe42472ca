; COMMAND-LINE: --incremental=false --ite-simp --simp-ite-compress --simp-with-care
; EXPECT: unsat
; Term if-then-else terms under equalities and applications, simplified,
; then simplified by what holds where they matter.
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c Bool)
(declare-const d Bool)
(declare-fun f (U) U)
(assert (= (f (ite c a b)) (ite d (f a) (f b))))
(assert (and c (not d)))
(assert (not (= (f a) (f b))))
(check-sat)
