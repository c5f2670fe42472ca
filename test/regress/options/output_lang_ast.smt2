; COMMAND-LINE: --output-lang=ast
; EXPECT: sat
; EXPECT: (((LET _let_1 := (APPLY_UF f a b) IN (APPLY_UF f _let_1 _let_1)) (UNINTERPRETED_SORT_VALUE @U_2)))
(set-logic QF_UF)
(set-option :produce-models true)
(declare-sort U 0)
(declare-fun f (U U) U)
(declare-const a U)
(declare-const b U)
(assert (= (f (f a b) (f a b)) b))
(assert (not (= a b)))
(check-sat)
(get-value ((f (f a b) (f a b))))
