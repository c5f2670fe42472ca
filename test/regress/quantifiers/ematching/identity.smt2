; EXPECT: unsat
; EXPECT: unsat
; The instance f(a) = a of the axiom refutes f(a) /= a, with the trigger
; chosen automatically and with the one the input gives.
(set-logic UF)
(set-option :incremental true)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun a () U)
(push 1)
(assert (forall ((x U)) (= (f x) x)))
(assert (not (= (f a) a)))
(check-sat)
(pop 1)
(assert (forall ((x U)) (! (= (f x) x) :pattern ((f x)))))
(assert (not (= (f a) a)))
(check-sat)
