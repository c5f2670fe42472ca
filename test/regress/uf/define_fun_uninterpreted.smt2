; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: (((g c) true) ((g d) false) ((same c c) true))
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const c U)
(declare-const d U)
(define-fun g ((x U)) Bool (= x c))
(define-fun same ((x U) (y U)) Bool (= x y))
(define-fun e () U d)
(assert (g c))
(assert (not (same c e)))
(check-sat)
(get-value ((g c) (g d) (same c c)))
(assert (g e))
(check-sat)
