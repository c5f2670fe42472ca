; Arrays indexed by integers: indices that differ by arithmetic, and values
; of integer arrays in models.
; COMMAND-LINE: --produce-models --incremental
; EXPECT: unsat
; EXPECT: sat
; EXPECT: ((a (store ((as const (Array Int Int)) 0) 4 9)) (b (store (store ((as const (Array Int Int)) 0) 3 7) 4 9)) ((select b 3) 7))
(set-logic QF_ALIA)
(declare-const a (Array Int Int))
(declare-const b (Array Int Int))
(declare-const i Int)
(push 1)
(assert (not (= (select (store a i 0) (+ i 1)) (select a (+ i 1)))))
(check-sat)
(pop 1)
(assert (= b (store a 3 7)))
(assert (= (select b 4) 9))
(check-sat)
(get-value (a b (select b 3)))
