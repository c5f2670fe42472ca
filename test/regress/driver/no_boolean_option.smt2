; --no-NAME sets a Boolean option to false.
; COMMAND-LINE: --produce-models --no-produce-models --no-incremental
; EXPECT: false
; EXPECT: false
(get-option :produce-models)
(get-option :incremental)
