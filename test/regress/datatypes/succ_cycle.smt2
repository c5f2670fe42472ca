; No natural number is its own successor, however far apart.
; EXPECT: unsat
; EXPECT: unsat
(set-logic QF_DT)
(declare-datatypes ((Nat 0)) (((zero) (succ (pred Nat)))))
(declare-const x Nat)
(declare-const y Nat)
(push 1)
(assert (= x (succ x)))
(check-sat)
(pop 1)
(assert (= x (succ y)))
(assert (= y (succ (succ x))))
(check-sat)
