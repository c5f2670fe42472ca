; EXPECT: sat
; EXPECT: unknown
; A declared pool names a set of terms; a universal that draws from it is
; not decided without pool-based instantiation.
(set-logic ALL)
(declare-sort U 0)
(declare-fun P (U) Bool)
(declare-const a U)
(declare-pool L U (a))
(check-sat)
(assert (forall ((x U)) (! (P x) :pool (L))))
(check-sat)
