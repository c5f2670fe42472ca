; Without expansion, match terms are not available.
; EXPECT: (error "Cannot handle assertion with term of kind match in this configuration.")
(set-logic QF_DT)
(set-option :datatypes-exp false)
(declare-datatypes ((D 0)) (((A) (B))))
(declare-const x D)
(assert (match x ((A true) (B false))))
(check-sat)
