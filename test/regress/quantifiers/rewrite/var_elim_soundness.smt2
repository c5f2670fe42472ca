; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: unsat
; Variable elimination decides each case by rewriting alone; a wrong
; elimination (a substitute of another type, an integer divided by its
; coefficient, substitutes that refer to each other) flips the answer.
; The answers agree with a peer solver (bench/quant/var_elim_cases.py).
(set-option :incremental true)
(set-option :e-matching false)
(set-logic ALL)
; direct
(push 1)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U) U)
(declare-fun P (U) Bool)
(declare-fun R (U U) Bool)
(assert (forall ((x U)) (or (not (= x a)) (P x))))
(assert (not (P a)))
(check-sat)
(pop 1)
; chain-forward
(push 1)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U) U)
(declare-fun P (U) Bool)
(declare-fun R (U U) Bool)
(assert (forall ((x U) (y U)) (or (not (= x a)) (not (= y (f x))) (R x y))))
(assert (not (R a (f a))))
(check-sat)
(pop 1)
; chain-backward
(push 1)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U) U)
(declare-fun P (U) Bool)
(declare-fun R (U U) Bool)
(assert (forall ((x U) (y U)) (or (not (= x (f y))) (not (= y b)) (R x y))))
(assert (not (R (f b) b)))
(check-sat)
(pop 1)
; chain-holds
(push 1)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U) U)
(declare-fun P (U) Bool)
(declare-fun R (U U) Bool)
(assert (forall ((x U) (y U)) (or (not (= x (f y))) (not (= y b)) (R x y))))
(assert (R (f b) b))
(check-sat)
(pop 1)
; boolean-variable
(push 1)
(declare-fun Q (Bool) Bool)
(assert (forall ((c Bool)) (or c (Q c))))
(assert (not (Q false)))
(check-sat)
(pop 1)
; boolean-equality
(push 1)
(declare-fun Q (Bool) Bool)
(declare-const d Bool)
(assert (forall ((c Bool)) (or (= c d) (Q c))))
(assert (not (Q (not d))))
(check-sat)
(pop 1)
; int-takes-no-real
(push 1)
(assert (forall ((x Int)) (not (= (to_real x) 0.5))))
(check-sat)
(pop 1)
; int-coefficient
(push 1)
(assert (forall ((x Int)) (not (= (* 2 x) 1))))
(check-sat)
(pop 1)
; int-unit-coefficient
(push 1)
(declare-fun g (Int) Bool)
(assert (forall ((x Int)) (or (not (= (+ x 3) 7)) (g x))))
(assert (not (g 4)))
(check-sat)
(pop 1)
; real-coefficient
(push 1)
(declare-fun h (Real) Bool)
(assert (forall ((x Real)) (or (not (= (* 2.0 x) 1.0)) (h x))))
(assert (not (h 0.5)))
(check-sat)
(pop 1)
; ineq-one-direction
(push 1)
(declare-const c Int)
(assert (forall ((x Int)) (or (not (> x 5)) (> c x))))
(check-sat)
(pop 1)
; bv-solvable
(push 1)
(declare-fun k ((_ BitVec 4)) Bool)
(assert (forall ((x (_ BitVec 4))) (or (not (= (bvadd x #x1) #x3)) (k x))))
(assert (not (k #x2)))
(check-sat)
(pop 1)
