; COMMAND-LINE: --incremental --produce-models
; EXPECT: sat
; EXPECT: (((m b) true))
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-fun f (U) U)
(define-fun fixed ((x U)) Bool (= (f x) x))
(push 1)
(define-fun m ((x U)) Bool (and (fixed x) (not (= x a))))
(assert (m b))
(check-sat)
(get-value ((m b)))
(assert (= a b))
(check-sat)
(pop 1)
(assert (fixed a))
(check-sat)
(define-fun m ((x U)) Bool (= x a))
(assert (m b))
(assert (not (fixed b)))
(check-sat)
