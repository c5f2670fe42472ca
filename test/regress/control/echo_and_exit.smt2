; EXPECT: "hello ""world"""
; EXPECT: sat
(echo "hello ""world""")
(set-logic QF_UF)
(check-sat)
(exit)
(check-sat)
