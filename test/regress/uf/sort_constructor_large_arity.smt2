; A sort constructor's arity may be any numeral: declaring one with a huge
; arity must cost no more than declaring one with a small arity.
; EXPECT: sat
; EXPECT: ((x (as |@(P U U)_0| (P U U))))
; EXPECT-ERROR
; EXIT: 2
(set-option :produce-models true)
(set-logic QF_UF)
(declare-sort Huge 4294967295)
(declare-sort U 0)
(declare-sort P 2)
(declare-const x (P U U))
(define-sort Q (X) (P X X))
(declare-const y (Q U))
(assert (= x y))
(check-sat)
(get-value (x))
(declare-const h Huge)
