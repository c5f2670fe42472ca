; EXPECT: sat
; EXPECT: ((x 2) (r (/ 1 2)))
; Model values come from the model cache of the last full check; equal
; terms of the model are equal for the other theories too.
(set-logic QF_UFLIRA)
(set-option :produce-models true)
(declare-fun f (Int) Int)
(declare-const x Int)
(declare-const r Real)
(assert (= x 2))
(assert (= (* 2 r) 1))
(assert (= (f x) (f 2)))
(check-sat)
(get-value (x r))
