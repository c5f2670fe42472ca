; COMMAND-LINE: --incremental --check-models
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: ((x (succ zero)) (y zero))
; EXPECT: sat
; EXPECT: ((x (succ (succ zero))) (y (succ zero)))
; EXPECT: (
; EXPECT: (define-fun x () Nat (succ (succ zero)))
; EXPECT: (define-fun y () Nat (succ zero))
; EXPECT: )
(set-logic QF_DT)
(set-option :produce-models true)
(declare-datatypes ((Nat 0)) (((zero) (succ (pred Nat)))))
(declare-const x Nat)
(declare-const y Nat)
(assert (= x (succ y)))
(push 1)
(assert (= y (succ x)))
(check-sat)
(pop 1)
(check-sat)
(push 1)
(assert ((_ is zero) y))
(check-sat)
(get-value (x y))
(pop 1)
(assert (not ((_ is zero) y)))
(assert (not ((_ is succ) (pred y))))
(check-sat)
(get-value (x y))
(get-model)
