; Until the sets solver exists, a problem over set variables is refused,
; never answered.
; EXPECT: (error "the theory of sets is not yet supported")
; EXPECT: (error "the theory of sets is not yet supported")
(set-option :print-success false)
(set-logic QF_UFLIAFS)
(declare-const x Int)
(declare-const A (Set Int))
(push 1)
(assert (set.member x A))
(check-sat)
(pop 1)
(assert (= (set.card A) 2))
(check-sat)
