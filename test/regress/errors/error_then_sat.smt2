; EXPECT: (error "cannot get value unless model generation is enabled (enable the option produce-models)")
; EXPECT: sat
(set-logic QF_UF)
(declare-const a Bool)
(get-value (a))
(assert a)
(check-sat)
