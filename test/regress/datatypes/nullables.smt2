; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((x (nullable.some true)) (y (as nullable.null (Nullable Bool))))
; EXPECT: unsat
(set-logic ALL)
(set-option :produce-models true)
(declare-const x (Nullable Bool))
(declare-const y (Nullable Bool))
(assert (nullable.is_some x))
(assert (= (nullable.val x) true))
(assert (nullable.is_null y))
(check-sat)
(get-value (x y))
(assert (= x y))
(check-sat)
