; Pairwise distinct lists need no split: each gets a value of its own.
; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((a nil) (b (cons (as @U_0 U) nil)) (c (cons (as @U_0 U) (cons (as @U_0 U) nil))) (d (cons (as @U_1 U) nil)))
(set-logic QF_UFDT)
(set-option :produce-models true)
(declare-sort U 0)
(declare-datatypes ((List 0)) (((nil) (cons (head U) (tail List)))))
(declare-const a List)
(declare-const b List)
(declare-const c List)
(declare-const d List)
(assert (distinct a b c d))
(check-sat)
(get-value (a b c d))
