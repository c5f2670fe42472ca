; EXPECT-ERROR
; EXIT: 2
; A power of Booleans is ill-typed ("expecting same arithmetic types to
; POW"), not a Boolean term.
(set-logic ALL)
(simplify (^ true false))
