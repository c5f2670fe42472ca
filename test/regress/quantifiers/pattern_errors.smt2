; EXPECT-ERROR
; EXIT: 2
; A pattern must be a list of applied terms.
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(assert (forall ((x U)) (! (= x x) :pattern (f))))
