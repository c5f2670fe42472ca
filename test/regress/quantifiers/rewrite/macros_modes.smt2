; EXPECT: unsat
; EXPECT: sat
; EXPECT: (((f 3) 3))
; EXPECT: unsat
; A negated predicate and a ground definition become lambdas in the
; default mode; the model reads f through its definition.
(set-option :incremental true)
(set-option :produce-models true)
(set-option :macros-quant true)
(set-logic UFLIA)
(declare-fun f (Int) Int)
(declare-fun p (Int) Bool)
(push 1)
(assert (forall ((x Int)) (not (p x))))
(assert (p 4))
(check-sat)
(pop 1)
(assert (forall ((x Int)) (= (f x) 3)))
(check-sat)
(get-value ((f 3)))
(assert (not (= (f 7) 3)))
(check-sat)
