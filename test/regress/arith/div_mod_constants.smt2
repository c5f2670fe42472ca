; EXPECT: sat
; EXPECT: (((div x 3) 4))
; EXPECT: (((mod x 3) 2))
; EXPECT: unsat
(set-option :produce-models true)
(set-logic QF_LIA)
(declare-fun x () Int)
(assert (= x 14))
(check-sat)
(get-value ((div x 3)))
(get-value ((mod x 3)))
(assert (= (mod x 3) 1))
(check-sat)
